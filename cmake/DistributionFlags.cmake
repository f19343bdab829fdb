# The distribution's hardening flags, as dpkg-buildflags gives them to every Debian package: stack
# protector, fortified libc calls, format checks, full RELRO with -z now, position independence.
# The optimisation and debug levels stay the build type's own, and the path maps the build's own.
find_program(DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all "${DPKG_BUILDFLAGS}" --get
                            ${kind} OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(FILTER flags EXCLUDE REGEX "^-O|^-g$|^-ffile-prefix-map=")
    set(RINGBURST_DISTRIBUTION_${kind} ${flags})
endforeach()
add_compile_options(${RINGBURST_DISTRIBUTION_CPPFLAGS} ${RINGBURST_DISTRIBUTION_CXXFLAGS})
add_link_options(${RINGBURST_DISTRIBUTION_LDFLAGS})
message(STATUS "Distribution flags: ${RINGBURST_DISTRIBUTION_CPPFLAGS} ${RINGBURST_DISTRIBUTION_CXXFLAGS} "
               "${RINGBURST_DISTRIBUTION_LDFLAGS}")
