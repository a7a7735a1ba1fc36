# The ground floors owe nothing upward: the runtime kit sees only itself, the platform (ports,
# fakes, Linux backends) only itself and the kit. Each of those libraries is compiled against an
# include root of its own that holds links to those folders alone, so an #include of the model,
# the widgets or the program from below does not compile. The model and everything above it
# include from src/ as before.

# fingora_include_root(<target> <folder under src> ...): the target and those linking it find
# "<folder>/..." through ${CMAKE_BINARY_DIR}/include-roots/<target>/ only.
function(fingora_include_root target)
    set(root ${CMAKE_BINARY_DIR}/include-roots/${target})
    file(MAKE_DIRECTORY ${root})
    foreach(folder ${ARGN})
        file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
    endforeach()
    target_include_directories(${target} PUBLIC ${root})
endfunction()

# fingora_layer_headers(<target> <folder under src> ...): every header of those folders compiled
# into the target as well, so a header no source of the layer includes (a port or a fake is often
# a header alone) is held to the layer's include root too, not only where the model includes it.
function(fingora_layer_headers target)
    set(text "// Generated: every header of the layer, compiled against the layer's include root.\n")
    foreach(folder ${ARGN})
        file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/src
            ${CMAKE_SOURCE_DIR}/src/${folder}/*.h)
        list(SORT headers)
        foreach(header ${headers})
            string(APPEND text "#include \"${header}\"\n")
        endforeach()
    endforeach()
    set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_layer_headers.cpp)
    file(CONFIGURE OUTPUT ${out} CONTENT "${text}" @ONLY)
    target_sources(${target} PRIVATE ${out})
endfunction()
