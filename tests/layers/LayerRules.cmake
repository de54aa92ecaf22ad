# The include rules of the layers: a folder never includes a folder above it, and model/ and link/
# include no Qt header. layer_violations(<root> <out>) sets <out> to one "file: include" entry per
# break of the rules in the source tree at <root>.

# Per folder, the folders its files must not include: "<folder> <above>|<above>|...".
set(LAYER_RULES
  "platform model|link|res|controls|grid|dialogs|pages|app"
  "model platform/gui|platform/devices|link|res|controls|grid|dialogs|pages|app"
  "link platform/gui|res|controls|grid|dialogs|pages|app"
  "res link|controls|grid|dialogs|pages|app"
  "controls link|grid|dialogs|pages|app"
  "grid dialogs|pages|app"
  "dialogs grid|pages|app"
  "pages app"
)
# Folders that build without Qt.
set(LAYER_NO_QT model link)

function(layer_violations root out)
  set(found "")
  foreach(rule IN LISTS LAYER_RULES)
    string(REPLACE " " ";" parts "${rule}")
    list(GET parts 0 folder)
    list(GET parts 1 alternatives)
    set(pattern "^[ \t]*#[ \t]*include[ \t]*[\"<](${alternatives})/")
    list(FIND LAYER_NO_QT "${folder}" noQt)
    if(noQt GREATER_EQUAL 0)
      set(pattern "${pattern}|^[ \t]*#[ \t]*include[ \t]*[\"<]Qt?[A-Z]")
    endif()
    file(GLOB_RECURSE files "${root}/${folder}/*.h" "${root}/${folder}/*.cpp")
    foreach(file IN LISTS files)
      file(STRINGS "${file}" lines REGEX "${pattern}")
      file(RELATIVE_PATH name "${root}" "${file}")
      foreach(line IN LISTS lines)
        string(STRIP "${line}" line)
        list(APPEND found "${name}: ${line}")
      endforeach()
    endforeach()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()
