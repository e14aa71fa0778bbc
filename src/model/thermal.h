// Thermal speeds and random velocities at the model's temperature.
#pragma once

#include <cstdint>

namespace wkalv {

class DisplayModel;

double AtomThermalSpeed(const DisplayModel& model, int i);
int16_t GroupThermalSpeed(const DisplayModel& model, int g);
// Every atom and every group entry 0..31 gets a new random velocity.
void RandomizeVelocities(DisplayModel& model);
// The group of atom i gets a new random velocity; groups outside 0..31 have none.
void RandomGroupVelocity(DisplayModel& model, int i);

}  // namespace wkalv
