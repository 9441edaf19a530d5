# Finds Recast and Detour when they ship without a CMake package (Debian 12 and other distributions install
# only headers under include/recastnavigation and the libraries). Newer upstream releases install one
# (recastnavigation-config.cmake); the top-level CMakeLists.txt tries that first.
#
# Defines the imported targets RecastNavigation::Recast, RecastNavigation::Detour and
# RecastNavigation::DetourCrowd, the names upstream's own package uses.
find_package(PkgConfig QUIET)
if(PKG_CONFIG_FOUND)
  pkg_check_modules(PC_RecastNavigation QUIET recastnavigation)
endif()

find_path(RecastNavigation_INCLUDE_DIR Recast.h
  HINTS ${PC_RecastNavigation_INCLUDE_DIRS}
  PATH_SUFFIXES recastnavigation)

set(_recast_components Recast Detour DetourCrowd)
set(_recast_libraries)
foreach(component IN LISTS _recast_components)
  find_library(RecastNavigation_${component}_LIBRARY ${component} HINTS ${PC_RecastNavigation_LIBRARY_DIRS})
  list(APPEND _recast_libraries RecastNavigation_${component}_LIBRARY)
endforeach()

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(RecastNavigation
  REQUIRED_VARS RecastNavigation_INCLUDE_DIR ${_recast_libraries})

if(RecastNavigation_FOUND)
  foreach(component IN LISTS _recast_components)
    if(NOT TARGET RecastNavigation::${component})
      add_library(RecastNavigation::${component} UNKNOWN IMPORTED)
      set_target_properties(RecastNavigation::${component} PROPERTIES
        IMPORTED_LOCATION "${RecastNavigation_${component}_LIBRARY}"
        INTERFACE_INCLUDE_DIRECTORIES "${RecastNavigation_INCLUDE_DIR}")
    endif()
  endforeach()
  # The crowd sits on the navigation mesh, which sits on nothing: link order follows.
  set_property(TARGET RecastNavigation::DetourCrowd APPEND PROPERTY INTERFACE_LINK_LIBRARIES RecastNavigation::Detour)
endif()
mark_as_advanced(RecastNavigation_INCLUDE_DIR ${_recast_libraries})
unset(_recast_components)
unset(_recast_libraries)
