# Finds the header-only tweeny library, which only the tween benchmark uses (as the yardstick for the
# engine's own tweens). Defines the imported target Tweeny::Tweeny.
find_path(Tweeny_INCLUDE_DIR tweeny/tweeny.h)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(Tweeny REQUIRED_VARS Tweeny_INCLUDE_DIR)

if(Tweeny_FOUND AND NOT TARGET Tweeny::Tweeny)
  add_library(Tweeny::Tweeny INTERFACE IMPORTED)
  set_target_properties(Tweeny::Tweeny PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${Tweeny_INCLUDE_DIR}")
endif()
mark_as_advanced(Tweeny_INCLUDE_DIR)
