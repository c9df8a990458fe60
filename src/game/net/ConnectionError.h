// What a window says when a request did not reach the server or came back with no answer.
#pragma once

namespace tw {

inline constexpr const char* kConnectionErrorText = "通信エラーが発生しました";

}  // namespace tw
