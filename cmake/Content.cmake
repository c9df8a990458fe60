# Both steps run on every build and write only what has changed.

file(GLOB message_files CONFIGURE_DEPENDS content/messages/*.csv)
list(TRANSFORM message_files REPLACE ".*/(.*)\\.csv" "${CMAKE_BINARY_DIR}/generated/messages/\\1.h"
     OUTPUT_VARIABLE message_headers)
add_custom_target(message-ids
    COMMAND ${PYTHON} ${CMAKE_SOURCE_DIR}/tools/message_ids.py ${CMAKE_SOURCE_DIR}/content/messages generated/messages
    BYPRODUCTS ${message_headers})

if(TARGET tarnwick-pack)
    add_custom_target(content ALL
        COMMAND tarnwick-pack --source ${CMAKE_SOURCE_DIR}/content --output ${CMAKE_BINARY_DIR}/content)
endif()

# The programs find the default settings beside themselves.
if(EXISTS ${CMAKE_SOURCE_DIR}/config/settings.ini)
    configure_file(config/settings.ini settings.ini COPYONLY)
endif()
