#pragma once
// The game's one door to the publisher's services: analytics events (AnalyticsSdk), remote tuning values
// (RemoteConfig) and the ads SDK (AdsSdk). Game code calls those three; behind them sits one
// PublisherBackend.
//
// The default backend is local (LocalPublisherBackend): events are kept in memory and appended to an optional
// JSON-lines log, remote reads answer their defaults unless a designer's file was loaded, and the ads
// stand-in never has anything to show. A real SDK takes over by installing its own backend.
//
// Lifetime: PublisherServices owns the backend. It is made on first use from the settings given to Configure
// and lives until the world ends; ending a world drops it and the settings, so every world starts with no
// events, no remote values and an uninitialised ads SDK. Single-threaded, like the engine.
#include <memory>

#include "services/AdsSdk.h"
#include "services/AnalyticsSdk.h"
#include "services/PublisherSettings.h"
#include "services/RemoteConfig.h"

namespace isles {

class LocalPublisherBackend;

class PublisherBackend {
 public:
  PublisherBackend() = default;
  virtual ~PublisherBackend() = default;
  PublisherBackend(const PublisherBackend&) = delete;
  PublisherBackend& operator=(const PublisherBackend&) = delete;

  virtual AnalyticsService& Analytics() = 0;
  virtual RemoteConfig& Remote() = 0;
  virtual AdsSdk& Ads() = 0;
};

class PublisherServices {
 public:
  PublisherServices() = delete;

  // Settings for the local backend; a local backend already in use takes the new analytics log path at once.
  static void Configure(PublisherSettings settings);
  static const PublisherSettings& Settings();

  // Replaces the backend (nullptr: back to a fresh local one on next use).
  static void Install(std::unique_ptr<PublisherBackend> backend);
  // The backend in use, made local on first use.
  static PublisherBackend& Backend();
  // The backend in use when it is the local one (made on first use); nullptr when another is installed.
  static LocalPublisherBackend* Local();
  // The backend in use, without making one.
  static PublisherBackend* Existing();
};

}  // namespace isles
