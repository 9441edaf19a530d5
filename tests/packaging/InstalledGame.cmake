# check_installed_game(<isles> <content> <work>): runs an installed `isles` with the working directory, HOME and
# the XDG folders inside <work>, and the source tree nowhere it could be told about. Checks that --help names
# the save and <content>, that a headless run succeeds and writes its save there, and that the game reads
# <content> only: with the scenes taken out of it, the run fails and names the installed folder.
function(isles_fail what)
  message(FATAL_ERROR "${what}")
endfunction()

function(run_installed isles work)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=ISLES_SOURCE_DIR HOME=${work}/home XDG_DATA_HOME=${work}/data
            XDG_CACHE_HOME=${work}/cache ${isles} ${ARGN}
    WORKING_DIRECTORY ${work}/elsewhere
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(status "${status}" PARENT_SCOPE)
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

function(check_installed_game isles content work)
  file(REMOVE_RECURSE ${work}/home ${work}/data ${work}/cache ${work}/elsewhere)
  file(MAKE_DIRECTORY ${work}/home ${work}/elsewhere)
  if(NOT EXISTS ${isles})
    isles_fail("no installed game at ${isles}")
  endif()
  set(save ${work}/data/isles/save.db)

  run_installed(${isles} ${work} --help)
  string(FIND "${out}" "  save      ${save}\n" at_save)
  string(FIND "${out}" "  content   ${content}\n" at_content)
  if(NOT status EQUAL 0 OR at_save EQUAL -1 OR at_content EQUAL -1)
    isles_fail("isles --help should name the save ${save} and the content ${content}\n"
               "exit ${status}\n--- stdout\n${out}--- stderr\n${err}")
  endif()
  if(EXISTS ${work}/data/isles)
    isles_fail("isles --help made the save folder ${work}/data/isles")
  endif()

  run_installed(${isles} ${work} --headless --seconds 5 --stats --new-game)
  string(STRIP "${out}" stripped)
  if(NOT status EQUAL 0 OR NOT stripped MATCHES "\\{\"stats\":\\{\"realtime_factor\":[^\n]*\"frames\":300\\}\\}$")
    isles_fail("the installed game's headless run failed\nexit ${status}\n--- stdout\n${out}--- stderr\n${err}")
  endif()
  if(NOT EXISTS ${save})
    isles_fail("the headless run kept no save at ${save}")
  endif()

  # Without its scenes the installed content cannot start a game: a run that still succeeds read the content
  # from somewhere else.
  set(scenes ${content}/scenes)
  file(RENAME ${scenes} ${scenes}.away)
  run_installed(${isles} ${work} --headless --seconds 1)
  file(RENAME ${scenes}.away ${scenes})
  string(FIND "${err}" "${scenes}/" names_scenes)
  if(NOT status EQUAL 2 OR names_scenes EQUAL -1)
    isles_fail("with ${scenes} gone the game should fail (exit 2) and name it; it read other content\n"
               "exit ${status}\n--- stdout\n${out}--- stderr\n${err}")
  endif()
endfunction()
