// What a window says when a request did not reach the server or came back with no answer.
#pragma once

namespace tw {

inline constexpr const char* kConnectionErrorText = "通信エラーが発生しました";
/// The same, for a request or download that starts again by itself once the window is closed.
inline constexpr const char* kConnectionRetryText = "通信エラーが発生しました。\n再試行します。";
/// The same, for a request that starts again if the player says so.
inline constexpr const char* kConnectionRetryQuestion = "通信エラーが発生しました。\nリトライしますか？";

}  // namespace tw
