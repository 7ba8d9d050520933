#pragma once
// Shared state of test parameters, project information and user rights.
#include <cstdint>

namespace vkt {

struct ParameterState {
  int16_t standardCode = 0;  // test standard; 0 is handled as 15
  float stepLoad = 0;        // load increment of one step
  int currentJack = 0;
  int16_t calibrationValid = 0;
  bool adminRights = false;
  bool operatorRights = false;
};

}  // namespace vkt
