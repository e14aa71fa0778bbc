// Thermal speeds and random velocities at the model's temperature.
#pragma once

#include <cstdint>

namespace wkalv {

class DisplayModel;

// Truncation toward zero that cannot overflow: values beyond the target range
// saturate and NaN gives 0, so an absurd temperature or time step typed by
// the user yields extreme but defined speeds.
int32_t TruncToInt32(double value);
int16_t TruncToInt16(double value);

double AtomThermalSpeed(const DisplayModel& model, int i);
int16_t GroupThermalSpeed(const DisplayModel& model, int g);
// Every atom and every group entry 0..31 gets a new random velocity.
void RandomizeVelocities(DisplayModel& model);
// The group of atom i gets a new random velocity; groups outside 0..31 have
// none (the three draws are made all the same).
void RandomGroupVelocity(DisplayModel& model, int i);

}  // namespace wkalv
