#pragma once
// The timing curves of the views' animations: a damped spring given by its response (seconds)
// and damping fraction, and the ease-in, ease-out and ease-in-out curves over a duration. Each
// maps elapsed seconds to progress (0 at the start, 1 at rest; a spring may overshoot) and
// says when it has settled.

namespace fingora {

struct Motion {
    enum class Kind { spring, easeIn, easeOut, easeInOut, linear };
    Kind kind = Kind::linear;
    // The spring's response, or the curve's duration.
    double duration = 0;
    double dampingFraction = 1;

    static Motion spring(double response, double dampingFraction)
    {
        return {Kind::spring, response, dampingFraction};
    }
    static Motion easeInOut(double d) { return {Kind::easeInOut, d, 1}; }
    static Motion easeOut(double d) { return {Kind::easeOut, d, 1}; }
    static Motion easeIn(double d) { return {Kind::easeIn, d, 1}; }
    static Motion linear(double d) { return {Kind::linear, d, 1}; }

    // Progress after `t` seconds.
    double progress(double t) const;
    // Whether the movement is over (within a thousandth of its target and practically still).
    bool isSettled(double t) const;
    // Whether no swing still to come takes the movement further than `tolerance` (a share of
    // its way) from its target: what is left of it cannot show once it is below what a frame
    // can tell apart. Curves end at their duration.
    bool isSettled(double t, double tolerance) const;

    bool operator==(const Motion &) const = default;
};

} // namespace fingora
