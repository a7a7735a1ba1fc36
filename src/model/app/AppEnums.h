#pragma once
// The settings state's small enumerations, with the integer codes the saved ones are stored as.

#include <array>
#include <optional>

namespace fingora {

// What the overlay draws. The codes are not positions: 3, 5 and 6 name nothing.
enum class DisplayMode : long long {
    fingersOnly = 0,
    colorsOnly = 1,
    fingersAndColors = 2,
    statisticsHeatmap = 4,
    handsOverlay = 7,
};

// What a key press lights.
enum class KeyFeedbackMode : long long { off = 0, keyOnly = 1, keyAndFinger = 2 };

// Where the typing bar shows.
enum class TypingBarMode : long long { off = 0, aboveKeyboard = 1, overlayOnKeyboard = 2 };

// How the overlay is placed; derived from two saved flags, never stored itself.
enum class PlacementMode : long long { follow = 0, followClick = 1, fixed = 2 };

// The practice hub's screen; never saved.
enum class HubExercise { chooser, ladder, adaptive, arcade, sushi, fixedText, timed, insights };

template<class E>
struct EnumCases;

template<>
struct EnumCases<DisplayMode> {
    static constexpr std::array all = {DisplayMode::fingersOnly, DisplayMode::colorsOnly,
                                       DisplayMode::fingersAndColors, DisplayMode::statisticsHeatmap,
                                       DisplayMode::handsOverlay};
};
template<>
struct EnumCases<KeyFeedbackMode> {
    static constexpr std::array all = {KeyFeedbackMode::off, KeyFeedbackMode::keyOnly,
                                       KeyFeedbackMode::keyAndFinger};
};
template<>
struct EnumCases<TypingBarMode> {
    static constexpr std::array all = {TypingBarMode::off, TypingBarMode::aboveKeyboard,
                                       TypingBarMode::overlayOnKeyboard};
};
template<>
struct EnumCases<PlacementMode> {
    static constexpr std::array all = {PlacementMode::follow, PlacementMode::followClick,
                                       PlacementMode::fixed};
};
template<>
struct EnumCases<HubExercise> {
    static constexpr std::array all = {HubExercise::chooser, HubExercise::ladder,
                                       HubExercise::adaptive, HubExercise::arcade,
                                       HubExercise::sushi, HubExercise::fixedText,
                                       HubExercise::timed, HubExercise::insights};
};

// The case with this stored code, or none.
template<class E>
constexpr std::optional<E> enumFromRaw(long long raw)
{
    for (E e : EnumCases<E>::all) {
        if (static_cast<long long>(e) == raw)
            return e;
    }
    return std::nullopt;
}

template<class E>
constexpr long long rawValue(E e)
{
    return static_cast<long long>(e);
}

} // namespace fingora
