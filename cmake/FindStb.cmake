# Finds the stb single-file libraries (stb_truetype, stb_image_write, stb_image). The code includes them as
# <stb/stb_truetype.h>, so the include directory is the folder that holds stb/. Each user compiles the
# implementation it needs itself (STB_*_IMPLEMENTATION), so there is no library to link.
#
# Defines the imported target Stb::Stb.
find_package(PkgConfig QUIET)
if(PKG_CONFIG_FOUND)
  pkg_check_modules(PC_Stb QUIET stb)
endif()
set(_stb_hints)
foreach(dir IN LISTS PC_Stb_INCLUDE_DIRS)
  # Debian's stb.pc names include/stb itself.
  get_filename_component(parent "${dir}" DIRECTORY)
  list(APPEND _stb_hints "${dir}" "${parent}")
endforeach()

find_path(Stb_INCLUDE_DIR stb/stb_truetype.h HINTS ${_stb_hints})

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(Stb REQUIRED_VARS Stb_INCLUDE_DIR)

if(Stb_FOUND AND NOT TARGET Stb::Stb)
  add_library(Stb::Stb INTERFACE IMPORTED)
  set_target_properties(Stb::Stb PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${Stb_INCLUDE_DIR}")
endif()
mark_as_advanced(Stb_INCLUDE_DIR)
unset(_stb_hints)
