# Fails when a file includes one of a floor above its own.
#
# The program is built in floors: each folder of src/ may include its own
# files and those of the floors below it, never one above or beside it. The
# floors, from the ground up (folders on one line share a floor and know
# nothing of each other):
set(VESK_FLOORS
  "common"
  "database"
  "reports masterdata"
  "certificates/shared"
  "certificates"
  "projects"
  "shell"
  "app")
# Run as: cmake -DSRC=<src folder> -P CheckFloors.cmake

if(NOT SRC)
  message(FATAL_ERROR "SRC must name the src folder")
endif()

# The floor and folder of a path below src/, by its longest listed prefix.
function(floor_of path out_floor out_folder)
  set(best_floor -1)
  set(best_folder "")
  set(best_len 0)
  set(level 0)
  foreach(line IN LISTS VESK_FLOORS)
    string(REPLACE " " ";" folders "${line}")
    foreach(folder IN LISTS folders)
      string(LENGTH "${folder}/" len)
      string(SUBSTRING "${path}" 0 ${len} head)
      if(head STREQUAL "${folder}/" AND len GREATER best_len)
        set(best_floor ${level})
        set(best_folder "${folder}")
        set(best_len ${len})
      endif()
    endforeach()
    math(EXPR level "${level} + 1")
  endforeach()
  set(${out_floor} ${best_floor} PARENT_SCOPE)
  set(${out_folder} "${best_folder}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE "${SRC}" "${SRC}/*.h" "${SRC}/*.cpp")
set(faults "")
foreach(source IN LISTS sources)
  floor_of("${source}" own_floor own_folder)
  if(own_floor EQUAL -1)
    string(APPEND faults "\n  ${source}: in no floor")
    continue()
  endif()
  file(STRINGS "${SRC}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" target "${line}")
    if(NOT EXISTS "${SRC}/${target}")
      continue() # a generated file or a header beside the source
    endif()
    floor_of("${target}" floor folder)
    if(folder STREQUAL own_folder)
      continue()
    endif()
    if(NOT floor LESS own_floor)
      string(APPEND faults "\n  ${source} includes ${target}")
    endif()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "Includes that run up or across the floors:${faults}")
endif()
list(LENGTH sources count)
message(STATUS "${count} files keep to their floors")
