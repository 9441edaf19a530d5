cmake_minimum_required(VERSION 3.25)
# `cpack -G DEB` from this build: a package named isles that declares what it needs (the shared libraries
# dpkg-shlibdeps finds, and the font the game opens by path), holding the installed layout under /usr; unpacked
# into an empty root with dpkg-deb -x, the game runs from there.
include(${CMAKE_CURRENT_LIST_DIR}/InstalledGame.cmake)
file(REMOVE_RECURSE ${WORK})
get_filename_component(cmake_bin ${CMAKE_COMMAND} DIRECTORY)
execute_process(COMMAND ${cmake_bin}/cpack -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${WORK}/out
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(GLOB debs ${WORK}/out/*.deb)
list(LENGTH debs count)
if(NOT status EQUAL 0 OR NOT count EQUAL 1)
  isles_fail("cpack -G DEB failed (${status}, ${count} packages)\n${out}${err}")
endif()

execute_process(COMMAND ${DPKG_DEB} --field ${debs} Package Depends OUTPUT_VARIABLE fields RESULT_VARIABLE status)
foreach(part "Package: isles" "fonts-dejavu-core" "libsdl2-2.0-0" "libsqlite3-0" "libc6")
  string(FIND "${fields}" "${part}" at)
  if(NOT status EQUAL 0 OR at EQUAL -1)
    isles_fail("the package's fields lack '${part}':\n${fields}")
  endif()
endforeach()

execute_process(COMMAND ${DPKG_DEB} -x ${debs} ${WORK}/root RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  isles_fail("dpkg-deb -x failed: ${err}")
endif()
foreach(file usr/share/applications/org.isles.Isles.desktop usr/share/metainfo/org.isles.Isles.metainfo.xml
             usr/share/icons/hicolor/scalable/apps/org.isles.Isles.svg usr/share/man/man6/isles.6)
  if(NOT EXISTS ${WORK}/root/${file})
    isles_fail("the package lacks /${file}")
  endif()
endforeach()
check_installed_game(${WORK}/root/usr/bin/isles ${WORK}/root/usr/share/isles/content ${WORK})
