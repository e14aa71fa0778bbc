// The Control menu and its panel edits: temperature, time step and the
// minimiser read-out.

#include "commands/command_dispatcher.h"
#include "ui/format.h"
#include "ui/ids.h"
#include "workbench/workbench.h"

namespace wkalv {

namespace {

constexpr float kLowestTimeStep = 5;
constexpr double kTimeStepUnit = 1e-14;  // seconds per unit of the time-step edit

}  // namespace

void CommandDispatcher::StepTemperature(float delta) {
  Controls& panel = wb_.ui().Panel();
  float v = ReadEdit(panel, kTemperatureEdit) + delta;
  if (v < 0) v = 0;
  panel.SetText(kTemperatureEdit, EditText(v));
  wb_.model().set_temperature(v);
}

void CommandDispatcher::StepTimeStep(float delta) {
  Controls& panel = wb_.ui().Panel();
  float v = ReadEdit(panel, kTimeStepEdit) + delta;
  if (v < kLowestTimeStep) v = kLowestTimeStep;
  panel.SetText(kTimeStepEdit, EditText(v));
  wb_.model().set_time_step(v * kTimeStepUnit);
}

void CommandDispatcher::ShowMinimiser(bool energy) {
  Controls& panel = wb_.ui().Panel();
  Minimiser& m = wb_.minimiser();
  panel.SetText(kStepSizeText, Format("%d  ", static_cast<int>(m.step_size())));
  if (energy) panel.SetText(kEnergyText, FormatG(m.ModelEnergy(), 6) + std::string(16, ' '));
}

}  // namespace wkalv
