#pragma once

namespace tw {

/// What the request queue needs of the navigator's speech window, which may stand open in any screen (the tutorial,
/// a battle's talk, a search's result, the shop's navigator). The window that speaks registers itself in Instance.
///
/// The speech must not stand over the queue's error window, which takes the touch it waits for. The queue steps it
/// aside in every frame in which the error window is up, and once the player has answered that window it brings back
/// the line that it closed, so that a screen waiting for the end of that line goes on as before.
class SpeechWindow {
public:
    static inline SpeechWindow* Instance = nullptr;

    virtual ~SpeechWindow() = default;

    /// Closes the window when it is open or opening; a closed or closing one is left alone.
    virtual void StepAside() = 0;
    /// Opens the line again that StepAside closed, unless a screen has set up or opened the window since.
    virtual void ComeBack() = 0;
};

}  // namespace tw
