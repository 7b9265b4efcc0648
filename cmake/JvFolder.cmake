# One logic library per source folder (jv_<folder>) and, where the folder has
# dialogs or windows, a UI library on top (jv_<folder>_ui). Sources are
# gathered by glob so that new units need no edit here: files named
# *_dialog.cpp, *_window.cpp or *_widget.cpp form the UI library, the rest the
# logic library, which must not include Qt Widgets.
function(jv_folder_library folder)
  cmake_parse_arguments(ARG "" "" "DEPS;UI_DEPS;LIBS" ${ARGN})
  file(GLOB_RECURSE all_sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(ui_sources "")
  set(logic_sources "")
  foreach(src IN LISTS all_sources)
    if(src MATCHES "_(dialog|window|widget)\\.cpp$")
      list(APPEND ui_sources ${src})
    else()
      list(APPEND logic_sources ${src})
    endif()
  endforeach()
  add_library(jv_${folder} STATIC ${logic_sources})
  target_include_directories(jv_${folder} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(jv_${folder} PUBLIC ${ARG_DEPS} ${ARG_LIBS})
  if(ui_sources)
    add_library(jv_${folder}_ui STATIC ${ui_sources})
    target_link_libraries(jv_${folder}_ui PUBLIC jv_${folder} ${ARG_UI_DEPS} Qt6::Widgets)
    set_target_properties(jv_${folder}_ui PROPERTIES AUTOMOC ON)
  endif()
  set_target_properties(jv_${folder} PROPERTIES AUTOMOC ON)
endfunction()

# One test program per folder of tests/, from every *.cpp in it.
function(jv_folder_tests folder)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(test_${folder} ${sources})
  target_link_libraries(test_${folder} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(test_${folder} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(test_${folder} PRIVATE
    JV_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
    JV_BUILD_DATA_DIR="${PROJECT_BINARY_DIR}/data")
  # Exported symbols give crash reports their procedure names.
  set_target_properties(test_${folder} PROPERTIES AUTOMOC ON ENABLE_EXPORTS ON)
  gtest_discover_tests(test_${folder}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()
