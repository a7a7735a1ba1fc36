add_library(fingora_warnings INTERFACE)
target_compile_options(fingora_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor -Wold-style-cast
    -Wno-missing-field-initializers)
# Collects every source under a folder, so adding a file needs no edit here.
function(fingora_sources out dir)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
    set(${out} ${found} PARENT_SCOPE)
endfunction()
function(fingora_library name dir)
    fingora_sources(src ${dir})
    add_library(${name} STATIC ${src} ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
    target_link_libraries(${name} PRIVATE fingora_warnings)
endfunction()
