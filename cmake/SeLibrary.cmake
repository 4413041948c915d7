# se_library(<target> [PUBLIC <libs>...] [PRIVATE <libs>...] [EXCEPT <sources>...])
#
# One static library for the folder of the calling CMakeLists.txt, with every .cpp below it but the
# EXCEPT ones (a program's main()).
#
# The folder's public headers are the .h files outside any internal/ folder. They are linked into
# ${CMAKE_BINARY_DIR}/include/<target>/ under their path from the source root, and that tree is the
# only include directory the library hands on: users write "platform/physics/Rigidbody.h" and can
# reach nothing else of the folder. Headers under internal/ are the folder's own; its files write
# them relative to the folder ("internal/BulletWorld.h", "TimeLines/internal/TimeLine2.h"). A public
# header that includes an internal one therefore fails to compile for every user, which is the point.
function(se_library name)
    cmake_parse_arguments(ARG "" "" "PUBLIC;PRIVATE;EXCEPT" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    foreach(source ${ARG_EXCEPT})
        list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${source})
    endforeach()
    if(NOT sources)
        message(FATAL_ERROR "se_library(${name}): no sources in ${CMAKE_CURRENT_SOURCE_DIR}")
    endif()
    add_library(${name} STATIC ${sources})
    se_warnings(${name})

    set(stage ${CMAKE_BINARY_DIR}/include/${name})
    se_stage_public_headers(${stage} ${CMAKE_CURRENT_SOURCE_DIR})
    target_include_directories(${name} PUBLIC ${stage} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
endfunction()

# Links every header below <dir> that is not under an internal/ folder into <stage>, keeping its
# path from the source root. Symbolic links: an editor that follows one edits the real file.
function(se_stage_public_headers stage dir)
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${dir}/*.h)
    list(FILTER headers EXCLUDE REGEX "(^|/)internal/")
    file(REMOVE_RECURSE ${stage})
    foreach(header ${headers})
        get_filename_component(folder ${stage}/${header} DIRECTORY)
        file(MAKE_DIRECTORY ${folder})
        file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${header} ${stage}/${header} SYMBOLIC)
    endforeach()
endfunction()
