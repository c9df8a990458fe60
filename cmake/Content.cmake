# Both steps run on every build and write only what has changed.

file(GLOB message_files CONFIGURE_DEPENDS content/messages/*.csv)
list(TRANSFORM message_files REPLACE ".*/(.*)\\.csv" "${CMAKE_BINARY_DIR}/generated/messages/\\1.h"
     OUTPUT_VARIABLE message_headers)
add_custom_target(message-ids
    COMMAND ${PYTHON} ${CMAKE_SOURCE_DIR}/tools/message_ids.py ${CMAKE_SOURCE_DIR}/content/messages generated/messages
    BYPRODUCTS ${message_headers})

if(TARGET tarnwick-pack)
    set(pack_content tarnwick-pack --source ${CMAKE_SOURCE_DIR}/content --output ${CMAKE_BINARY_DIR}/content)
    add_custom_target(content ALL COMMAND ${pack_content})
    # ninja starts the steps that are ready in the order of its build file, where custom steps come last: on a fresh
    # build the packing, a long step, would wait for every compile and then hold up the end. The packer also packs as
    # soon as it is linked, which on a fresh build is among the first steps; the step above then finds nothing to do.
    add_custom_command(TARGET tarnwick-pack POST_BUILD COMMAND ${pack_content})
endif()

# The programs find the default settings beside themselves.
if(EXISTS ${CMAKE_SOURCE_DIR}/config/settings.ini)
    configure_file(config/settings.ini settings.ini COPYONLY)
endif()
