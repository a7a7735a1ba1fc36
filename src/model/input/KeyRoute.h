#pragma once
// The key route: who sees a typed key, in the one order every key keeps. The tour's activity
// clock; tool inference; the adaptive fade; the key light, and the lit key on screen at once; the
// home-row coach; the running exercise or the all-day statistics; the meters; the speed counter's
// screen; the Shift flags; the typing bar; the Command-Space, Escape and Return shortcuts (which
// end the route); the caret tracker; auto-hide. Escape and Return reach the exercise before their
// overlay meaning. Each member is named for its step and filled by name (designated
// initializers, which must follow the members' order): a step left out or named out of its
// order does not compile.

#include "model/input/KeyConsumer.h"

namespace fingora {

class KeyRouter;

struct KeyRoute {
    KeyConsumer &tourActivity;
    KeyConsumer &toolInference;
    KeyConsumer &adaptiveFade;
    KeyConsumer &keyLight;
    KeyConsumer &keyPaint;
    KeyConsumer &coach;
    KeyConsumer &practice;
    KeyConsumer &meters;
    KeyConsumer &counter;
    KeyConsumer &shiftFlags;
    KeyConsumer &typingBar;
    KeyConsumer &commandKeys;
    KeyConsumer &caret;
    KeyConsumer &autoHide;

    // Adds the steps to the router, in this order.
    void addTo(KeyRouter &router) const;
};

} // namespace fingora
