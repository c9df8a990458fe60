// A developer's channel for problem reports: files (a screenshot, a JSON dump, a save) posted with a line naming the
// device to a room of a chat service through its web API. The service's address and its token are settings
// (report_chat_url, report_chat_token), and each call names its room; nothing is built in, and the token is never
// written to the log. The local server stands in for the service under the driver and in the tests.
#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"

namespace tw {

namespace ChatWorkAPI {

enum class Method { GET, POST };
/// The kind of an uploaded file.
enum class ContentType { None, JSON, JPG };

/// The boundary between the parts of an upload. A file that holds it cannot be sent.
inline constexpr std::string_view kBoundary = "f295b94a5560e2eb";

/// Lists the rooms of the token's account.
void Rooms();
/// Posts a fixed test message to a room.
void Rooms_Messages(int roomID);
/// Posts a file with a message that names the device. A JPEG always ends in ".jpg" and JSON in ".json"; a save,
/// of kind None, keeps the caller's extension. False, sending nothing, for a file that holds the boundary.
bool Rooms_Files(std::string_view file, std::string_view fileName, ContentType contentType, std::string_view extension,
                 int roomID);

/// The message of an upload: the system and the device model, and what was sent.
std::string FilesMessage(ContentType contentType, std::string_view extension);
/// The multipart body of an upload. Quotes and line breaks are taken out of the file's name, so that it cannot change
/// the form. Empty for a file that holds the boundary.
std::string FilesBody(std::string_view file, std::string_view fileName, ContentType contentType,
                      std::string_view extension);

/// The common transport: a POST with a multipart body, else a GET. Each request owns its transfer; the outcome goes
/// to the log only. Nothing is sent without an address or a token.
void Request(Method method, std::string param, std::string_view apiName, std::string_view contentType);

/// How many requests are still on their way.
int InFlightCount();

}  // namespace ChatWorkAPI

/// Grabs the next drawn frame as a JPEG of quality 50 for a report, when `readTexture` is set.
class DebugChatWorkTmpRenderImg : public Component {
    COMPONENT(DebugChatWorkTmpRenderImg, Component);

public:
    /// The last screenshot, until the next grab.
    static inline std::string bytes;
    static inline bool readTexture = false;

protected:
    void LateUpdate() override;
};

}  // namespace tw
