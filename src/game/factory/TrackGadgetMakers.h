#pragma once

// Registers the track objects with the gadget factory: the eight gadget
// kinds by item subtype, the trigger orbs, the resource buildings and the
// restart of the gravity sensor order at every build; and lets body views
// hand pooled clips back to their pools. Called once at start-up (and by
// tests after clearing the factory).
class TrackGadgetMakers {
 public:
  static void registerAll();
};
