# Authenticode signature of the shipped executable, made with osslsigncode after the link.
#
# A release build names the publisher's code-signing certificate and key, in the cache or in the
# environment (the cache wins). A test build (scripts/test) that has none signs with the test
# authority that signs the test packages (tests/install/packages), so that the tests can check the
# signing step. Any other build leaves the executable unsigned and says so here.
set(CORVANE_SIGN_CERT "" CACHE FILEPATH
  "Publisher's code-signing certificate, PEM, followed by its intermediate certificates (or environment CORVANE_SIGN_CERT)")
set(CORVANE_SIGN_KEY "" CACHE FILEPATH "Its private key, PEM, not encrypted (or environment CORVANE_SIGN_KEY)")
option(CORVANE_TEST_SIGNING "Without the publisher's certificate, sign with the tests' authority (test builds)" OFF)

foreach(setting CERT KEY)
  set(CORVANE_SIGN_${setting}_FILE "${CORVANE_SIGN_${setting}}")
  if(NOT CORVANE_SIGN_${setting}_FILE AND DEFINED ENV{CORVANE_SIGN_${setting}})
    set(CORVANE_SIGN_${setting}_FILE "$ENV{CORVANE_SIGN_${setting}}")
  endif()
endforeach()

# CORVANE_SIGNING tells the tests how the shipped executable is signed: release, test or none.
if(CORVANE_SIGN_CERT_FILE OR CORVANE_SIGN_KEY_FILE)
  foreach(file "${CORVANE_SIGN_CERT_FILE}" "${CORVANE_SIGN_KEY_FILE}")
    if(NOT file OR NOT EXISTS "${file}")
      message(FATAL_ERROR "Signing needs both CORVANE_SIGN_CERT and CORVANE_SIGN_KEY, as existing files "
        "(certificate: '${CORVANE_SIGN_CERT_FILE}', key: '${CORVANE_SIGN_KEY_FILE}')")
    endif()
  endforeach()
  set(CORVANE_SIGNING release)
  message(STATUS "The shipped executable is signed for \"${CORVANE_PUBLISHER}\" with ${CORVANE_SIGN_CERT_FILE}")
elseif(CORVANE_TEST_SIGNING)
  set(CORVANE_SIGNING test)
  message(STATUS "The shipped executable is signed by the tests' authority: a test build, not for release")
else()
  set(CORVANE_SIGNING none)
  message(NOTICE "The shipped executable is NOT signed: set CORVANE_SIGN_CERT and CORVANE_SIGN_KEY "
    "(cache or environment) to sign it")
endif()

if(NOT CORVANE_SIGNING STREQUAL "none")
  find_program(CORVANE_OSSLSIGNCODE osslsigncode REQUIRED)
endif()

# corvane_sign_executable(<target>)
# Signs the target's file in place after each link (SHA-256, the publisher's name as the program
# name), as the build's signing setting says; nothing when the build is unsigned. Call it after
# every other step that changes the file: a later change would break the signature.
function(corvane_sign_executable target)
  if(CORVANE_SIGNING STREQUAL "release")
    set(credentials -certs ${CORVANE_SIGN_CERT_FILE} -key ${CORVANE_SIGN_KEY_FILE})
  elseif(CORVANE_SIGNING STREQUAL "test")
    # The authority's files are made at build time in the test packages' folder, which names
    # them on its target corvane_test_authority.
    set(authority corvane_test_authority)
    set(credentials
      -certs $<TARGET_PROPERTY:${authority},SIGNER_CERT>
      -ac $<TARGET_PROPERTY:${authority},ROOT_CERT>
      -key $<TARGET_PROPERTY:${authority},SIGNER_KEY>)
    add_dependencies(${target} ${authority})
  else()
    return()
  endif()
  set(file $<TARGET_FILE:${target}>)
  # osslsigncode refuses to overwrite: a signed file left by an interrupted build goes first.
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E rm -f ${file}.signing
    COMMAND ${CORVANE_OSSLSIGNCODE} sign ${credentials} -h sha256 -n ${CORVANE_PUBLISHER}
      -in ${file} -out ${file}.signing
    COMMAND ${CMAKE_COMMAND} -E rename ${file}.signing ${file}
    COMMENT "Signing $<TARGET_FILE_NAME:${target}> (${CORVANE_SIGNING})"
    VERBATIM)
endfunction()
