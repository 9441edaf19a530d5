#pragma once
// Every remote tuning key, in field order, with its built-in default: the one list RemoteValues declares,
// defines, resets and syncs from. A key is also the field's name and is case-sensitive; the kind decides how
// Sync reads it (FLOAT, INT; COLOR is never read remotely).
//
// Use: #define the three kinds, then ISLES_REMOTE_VALUES(FLOAT, INT, COLOR).
// clang-format off
#define ISLES_REMOTE_VALUES(FLOAT, INT, COLOR) \
  /* Diagnostics and camera */ \
  FLOAT(SendConsoleWarningToServer, -1.0f) \
  FLOAT(SendConsoleErrorToServer, -1.0f) \
  FLOAT(CameraFoV, 60.0f) \
  FLOAT(CameraDistance, 22.0f) \
  FLOAT(CameraRotationX, 50.0f) \
  FLOAT(CameraRotationY, 0.0f) \
  /* Ground colour: not taken from the remote configuration */ \
  COLOR(GroundColor, 192, 165, 126, 255) \
  /* Player */ \
  FLOAT(PlayerSpeed, 4.0f) \
  FLOAT(PlayerSpeedIncrease, 0.4f) \
  INT(PlayerCarryCapacity1, 5) \
  INT(PlayerCarryCapacity2, 7) \
  INT(PlayerCarryCapacity3, 9) \
  INT(PlayerCarryCapacity4, 11) \
  INT(PlayerCarryCapacity5, 13) \
  INT(PlayerCarryCapacity6, 15) \
  INT(PlayerCarryCapacity7, 17) \
  INT(PlayerCarryCapacity8, 20) \
  /* Employees */ \
  FLOAT(EmployeeSpeed, 3.0f) \
  FLOAT(EmployeeSpeedIncrease, 0.3f) \
  INT(EmployeeCarryCapacity1, 2) \
  INT(EmployeeCarryCapacity2, 3) \
  INT(EmployeeCarryCapacity3, 4) \
  INT(EmployeeCarryCapacity4, 5) \
  /* Sell zone */ \
  FLOAT(SellZoneSpeed, 4.0f) \
  FLOAT(SellZoneSpeedIncrease, 0.4f) \
  INT(SellZoneCapacity1, 16) \
  INT(SellZoneCapacity2, 20) \
  INT(SellZoneCapacity3, 24) \
  INT(SellZoneCapacity4, 28) \
  INT(SellZoneCapacity5, 32) \
  INT(SellZoneCapacity6, 36) \
  /* Factories */ \
  FLOAT(MainFactorySpeed, 1.0f) \
  FLOAT(RedFactorySpeed, 0.9f) \
  FLOAT(GreenFactorySpeed, 0.9f) \
  FLOAT(PurpleFactorySpeed, 0.9f) \
  FLOAT(BlueFactorySpeed, 0.9f) \
  FLOAT(BlackFactorySpeed, 0.9f) \
  FLOAT(YellowFactorySpeed, 0.9f) \
  /* Collection */ \
  INT(NewCollectionClaimMultiplier, 2) \
  INT(NewCollectionRewardedMultiplier, 10) \
  /* Segway (durations in seconds) */ \
  FLOAT(SegwaySpeed, 7.5f) \
  INT(SegwayDefaultDuration, 120) \
  INT(SegwayDurationIncrease, 15) \
  INT(SegwayMaxDuration, 180) \
  /* Cooldowns (seconds) and rewards */ \
  INT(LimoCooldownDuration, 60) \
  FLOAT(LimoRewardMultiplier, 2.0f) \
  INT(MuseumVIPCooldownDuration, 300) \
  INT(MuseumItemZonesPriceGap, 5000) \
  INT(MuseumItemPriceMultiplier, 70) \
  INT(DynamiteManDynamiteCount, 10) \
  INT(ChestCooldownDuration, 60) \
  INT(ChestRewardMultiplier, 20) \
  INT(ChestMaxReward, 25000) \
  /* Resource counts */ \
  INT(GemCountSmallRock, 3) \
  INT(GemCountMediumRock, 9) \
  INT(GemCountBigRock, 12) \
  INT(GoldOreCount1stLayer, 6) \
  INT(GoldOreCount2ndLayer, 9) \
  /* Boosts (seconds) */ \
  FLOAT(MainFactoryBoostedSpeed, 2.0f) \
  INT(MainFactoryBoostCooldownDuration, 10) \
  INT(MainFactoryBoostDuration, 300) \
  INT(GoldDrillerGeneratePeriod, 60) \
  INT(GoldDrillerBoostedGeneratePeriod, 5) \
  INT(GoldBoostCooldownDuration, 10) \
  INT(GoldBoostDuration, 60) \
  /* Salesmen */ \
  INT(SalesmanRedCount, 25) \
  INT(SalesmanGreenCount, 15) \
  INT(SalesmanPurpleCount, 12) \
  INT(SalesmanBlueCount, 9) \
  INT(SalesmanBlackCount, 7) \
  INT(SalesmanYellowCount, 5) \
  INT(SalesmanGoldBarCount, 8) \
  /* Money amounts of build sites, by pay-in point node name; -1: paid by ticket or rewarded video */ \
  INT(MainFactoryConstructor_interactor, 100) \
  INT(RedUpgradeLevel2_interactor, 200) \
  INT(RedUpgradeLevel3_interactor, 200) \
  INT(GreenFactoryConstructor_interactor, 300) \
  INT(GreenUpgradeLevel2_interactor, 500) \
  INT(GreenUpgradeLevel3_interactor, 500) \
  INT(PurpleFactoryConstructor_interactor, 750) \
  INT(PurpleUpgradeLevel2_interactor, 1000) \
  INT(PurpleUpgradeLevel3_interactor, 1000) \
  INT(BlueFactoryConstructor_interactor, 1500) \
  INT(BlueUpgradeLevel2_interactor, 2000) \
  INT(BlueUpgradeLevel3_interactor, 2000) \
  INT(BlackFactoryConstructor_interactor, 2500) \
  INT(BlackUpgradeLevel2_interactor, 3500) \
  INT(BlackUpgradeLevel3_interactor, 3500) \
  INT(YellowFactoryConstructor_interactor, 4500) \
  INT(YellowUpgradeLevel2_interactor, 6500) \
  INT(YellowUpgradeLevel3_interactor, 6500) \
  INT(HireMinerEmployeeZone01_interactor, -1) \
  INT(HireMinerEmployeeZone02_interactor, -1) \
  INT(DetonatorConstructor_interactor, -1) \
  INT(DynamiteManManager_interactor, -1) \
  INT(JewelerR1_interactor, -1) \
  INT(JewelerL2_interactor, -1) \
  INT(JewelerR2_interactor, -1) \
  INT(JewelerR3_interactor, -1) \
  INT(EarringsFactoryConstructor_interactor, 7500) \
  INT(NecklaceFactoryConstructor_interactor, 9000) \
  INT(RingFactoryConstructor_interactor, 11000) \
  INT(BraceletFactoryConstructor_interactor, 13000) \
  INT(GobletFactoryConstructor_interactor, 15000) \
  INT(CrownFactoryConstructor_interactor, 18000) \
  INT(MuseumItemConstructor_interactor, 0) \
  INT(MuseumItemConstructor2_interactor, 10000) \
  INT(MuseumItemConstructor3_interactor, 15000) \
  INT(MuseumItemConstructor4_interactor, 20000) \
  INT(MuseumItemConstructor5_interactor, 25000) \
  INT(MuseumItemConstructor6_interactor, 30000) \
  INT(MuseumItemConstructor7_interactor, 35000) \
  INT(MuseumItemConstructor8_interactor, 40000) \
  INT(MuseumItemConstructor9_interactor, 45000) \
  INT(MuseumItemConstructor10_interactor, 50000) \
  INT(MuseumItemConstructor11_interactor, 55000) \
  INT(MuseumItemConstructor12_interactor, 60000) \
  INT(MuseumItemConstructor13_interactor, 65000) \
  INT(MuseumItemConstructor14_interactor, 70000) \
  INT(MuseumItemConstructor15_interactor, 75000) \
  INT(MuseumItemConstructor16_interactor, 80000) \
  INT(MuseumItemConstructor17_interactor, 85000) \
  INT(MuseumItemConstructor18_interactor, 90000) \
  INT(MuseumItemConstructor19_interactor, 95000) \
  INT(MuseumItemConstructor20_interactor, 100000) \
  INT(MuseumItemConstructor21_interactor, 105000) \
  INT(GoldMine_interactor, 20000) \
  INT(HireGoldMinerEmployeeZone_interactor, -1) \
  INT(DrillerFactory01Constructor_interactor, 10000) \
  INT(DrillerFactory02Constructor_interactor, 20000) \
  INT(DrillerFactory03Constructor_interactor, 30000) \
  INT(DrillerFactory04Constructor_interactor, 40000) \
  INT(DrillerFactory05Constructor_interactor, 50000) \
  INT(DrillerFactory06Constructor_interactor, 60000) \
  INT(MansionConstructor_interactor, 50000) \
  INT(TerritoryHouseConstructor_interactor, 0) \
  INT(BarbequeConstructor_interactor, 15000) \
  INT(FountainConstructor_interactor, 25000) \
  INT(UpgradeHouseLvl2_interactor, 100000) \
  INT(UpgradeHouseLvl3_interactor, 150000) \
  INT(UpgradeHouseLvl4_interactor, 250000) \
  INT(TerritoryGarageConstructor01_interactor, 30000) \
  INT(CarConstructor01_interactor, 20000) \
  INT(CarConstructor02_interactor, 30000) \
  INT(CarConstructor03_interactor, 40000) \
  INT(CarConstructor04_interactor, 50000) \
  INT(CarConstructor05_interactor, 60000) \
  INT(TerritoryGarageConstructor02_interactor, 80000) \
  INT(CarConstructor06_interactor, 70000) \
  INT(CarConstructor07_interactor, 80000) \
  INT(CarConstructor08_interactor, 90000) \
  INT(CarConstructor09_interactor, 100000) \
  INT(TerritoryGardenConstructor_interactor, 40000) \
  INT(PoolConstructor_interactor, 60000) \
  INT(JacuzziConstructor_interactor, 80000) \
  INT(TerritoryTennisCourtConstructor_interactor, 120000) \
  INT(TerritoryHelipadConstructor_interactor, 200000) \
  /* Chest and super worker */ \
  INT(ChestFirstSpawnPoint, 50) \
  INT(SuperWorkerWorkTime, 120) \
  INT(SuperWorkerCapacity, 20) \
  INT(SuperWorkerSpeed, 6) \
  /* The longest time away that is played out when the game starts again (minutes) */ \
  INT(OfflineCapMinutes, 120) \
  /* end of the list */
// clang-format on
