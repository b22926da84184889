// The autopilot's reflexes: how far ahead it reacts to each kind of thing on the road, how long it
// looks at a screen before tapping, how firmly it keeps to a chosen lane and when it starts saving
// for the next car. Read from the tuning file's "autopilot" section.
#pragma once

namespace game {

struct PilotSettings {
  // Distances are world units ahead of the car's row (the road comes down at 9 a second).
  float rammingDistance = 4.5f;  // live traffic closer than this in a lane: leave the lane
  float holeDistance = 8.0f;     // a hole closer than this: leave its lane
  float mineDistance = 6.0f;     // likewise a boss's mine
  float roadblockDistance = 18;  // a river's roadblocks this close: be in the open lane
  float huntDistance = 13.0f;    // traffic closer than this draws the car under it to shoot
  float pickupDistance = 9.0f;   // coins and items closer than this draw the car to them
  float bulletSeconds = 0.9f;    // a bullet reaching the car's row sooner than this: out of its path
  float laneHoldSeconds = 0.6f;  // a chosen lane is kept at least this long while it stays safe
  float wanderSeconds = 3.0f;    // with nothing to do, a new lane to drift to this often
  float steerLead = 3.0f;        // the finger leads the car by this many times the way still to go
  float lookSeconds = 0.6f;      // a look at a screen before tapping on it
  int restartsBeforeShop = 3;    // tries in a row before a look at the shop, badge or not
  float saveForCarAt = 0.9f;     // the next car's quests all this far done: its coins are kept for it
  float ramAbove = 0.6f;         // with at least this share of its health the car rams an ambulance
};

}  // namespace game
