# Keeps VORNA's components in their order. Run as
#   cmake -DROOT=<folder holding the component folders> -P check_layers.cmake
# It fails, naming every violation, when
#   - a component includes a header of a component above it or beside it
#     (model < catalogue < hands, keys < config < form < ui), or
#   - a member function is defined outside the folder of its class.
cmake_minimum_required(VERSION 3.25)
if(NOT ROOT)
  message(FATAL_ERROR "ROOT not given")
endif()

set(RANK_model 0)
set(RANK_catalogue 1)
set(RANK_hands 2)
set(RANK_keys 2)
set(RANK_config 3)
set(RANK_form 4)
set(RANK_ui 5)
set(COMPONENTS model catalogue hands keys config form ui)

set(violations "")
set(files_seen 0)

# Pass 1: which folder declares each class (class or struct with a body).
foreach(comp IN LISTS COMPONENTS)
  file(GLOB headers ${ROOT}/${comp}/*.h)
  foreach(header IN LISTS headers)
    file(STRINGS ${header} lines REGEX "^[ \t]*(class|struct)[ \t]+[A-Za-z_][A-Za-z0-9_]*[ \t]*(final)?[ \t]*[:{]")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*(class|struct)[ \t]+([A-Za-z_][A-Za-z0-9_]*).*" "\\2" name "${line}")
      list(APPEND HOME_${name} ${comp})
      list(APPEND ALL_CLASSES ${name})
    endforeach()
  endforeach()
endforeach()

foreach(comp IN LISTS COMPONENTS)
  file(GLOB sources ${ROOT}/${comp}/*.h ${ROOT}/${comp}/*.cpp)
  foreach(source IN LISTS sources)
    math(EXPR files_seen "${files_seen} + 1")
    file(RELATIVE_PATH rel ${ROOT} ${source})
    # Includes of other components.
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"[a-z]+/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([a-z]+)/.*" "\\1" target "${line}")
      if(DEFINED RANK_${target} AND NOT target STREQUAL comp)
        if(NOT RANK_${target} LESS RANK_${comp})
          list(APPEND violations "${rel}: upward include of ${target}/ from ${comp}/: ${line}")
        endif()
      endif()
    endforeach()
    # Member functions defined here: a line that starts a definition
    # ("void Class::Name(", "Class::Class(", "Class::~Class(").
    if(source MATCHES "\\.cpp$")
      file(STRINGS ${source} defs REGEX "^[A-Za-z_].*[A-Za-z_][A-Za-z0-9_]*::~?[A-Za-z_][A-Za-z0-9_]*[ \t]*\\(")
      foreach(line IN LISTS defs)
        if(line MATCHES ";[ \t]*$")
          continue()  # a declaration or a statement, not a definition
        endif()
        string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_]*::~?[A-Za-z_][A-Za-z0-9_]*[ \t]*\\(" quals "${line}")
        foreach(q IN LISTS quals)
          string(REGEX REPLACE "^([A-Za-z_][A-Za-z0-9_]*)::.*" "\\1" cls "${q}")
          if(DEFINED HOME_${cls})
            list(FIND HOME_${cls} ${comp} at)
            if(at EQUAL -1)
              list(JOIN HOME_${cls} ", " homes)
              list(APPEND violations "${rel}: member of ${cls} (declared in ${homes}/) defined outside its folder: ${line}")
            endif()
          endif()
        endforeach()
      endforeach()
    endif()
  endforeach()
endforeach()

if(files_seen EQUAL 0)
  message(FATAL_ERROR "no component sources under ${ROOT}")
endif()
list(LENGTH violations count)
if(count GREATER 0)
  list(JOIN violations "\n  " text)
  message(FATAL_ERROR "layer violations (${count}):\n  ${text}")
endif()
message(STATUS "layers kept: ${files_seen} files checked")
