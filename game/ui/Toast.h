#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <string>

namespace engine {
class Image;
class Text;
} // namespace engine

namespace Brevane {

/// A short message low on the screen that goes by itself, for what deserves a word but not a
/// popup (a video that paid nothing). One at a time: a new message replaces the one on show.
class Toast : public engine::Component {
public:
    /// Seconds a message stays, its last `FADE_SECONDS` fading out; real time, so a paused game
    /// still shows it.
    static constexpr float SECONDS = 2.4f;
    static constexpr float FADE_SECONDS = 0.4f;
    /// The language keys of the rewarded videos' messages.
    static constexpr const char* VIDEO_CLOSED_EARLY = "Video closed early: no reward";
    static constexpr const char* VIDEO_UNAVAILABLE = "No video available right now";

    /// The panel behind the text, and the text; set by the scene, the panel hidden.
    engine::Image* panel = nullptr;
    engine::Text* text = nullptr;

    /// Shows the translation of `key` through the live toast, if any.
    static void Show(const std::string& key);
    /// The message on show, or empty.
    [[nodiscard]] static std::string Current();

    void Awake() override;
    void Update() override;

private:
    void Display(const std::string& key);
    void SetAlpha(float alpha);

    static engine::Ref<Toast> _current;
    float _left = 0;
};

} // namespace Brevane
