#pragma once
// What every practice screen is built with: the settings state it observes, the hub's window
// controller it acts through, and the main queue whose steady clock its figures count on.

namespace fingora {

class AppState;
class PracticeHubWindowController;
class Scheduler;

struct HubContext {
    AppState &state;
    PracticeHubWindowController &controller;
    Scheduler &scheduler;
};

} // namespace fingora
