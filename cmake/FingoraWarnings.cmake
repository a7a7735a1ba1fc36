add_library(fingora_warnings INTERFACE)
target_compile_options(fingora_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Wold-style-cast -Wno-missing-field-initializers
    # GCC's spelling; the fuzz build's clang has no such option and would warn about it.
    $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>
    # The XKB header's field named "explicit" is renamed by a macro on purpose.
    $<$<CXX_COMPILER_ID:Clang>:-Wno-keyword-macro>)
# Collects every source under a folder, so adding a file needs no edit here.
function(fingora_sources out dir)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
    set(${out} ${found} PARENT_SCOPE)
endfunction()
# CMake's moc step keeps its old header list when a globbed file appears in an existing build
# directory; dropping the target's generated folder when its source list changes makes it rescan.
function(fingora_fresh_autogen target)
    string(SHA1 digest "${ARGN}")
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}.sources.sha1)
    if(EXISTS ${stamp})
        file(READ ${stamp} old)
    else()
        set(old "")
    endif()
    if(NOT old STREQUAL digest)
        file(REMOVE_RECURSE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen)
        file(WRITE ${stamp} "${digest}")
    endif()
endfunction()
function(fingora_library name dir)
    fingora_sources(src ${dir})
    fingora_fresh_autogen(${name} ${src})
    add_library(${name} STATIC ${src} ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
    target_link_libraries(${name} PRIVATE fingora_warnings)
endfunction()
