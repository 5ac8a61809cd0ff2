// The demo's own models, made of boxes: enemies (with and without a head of their own, and a
// flier), two weapons and a pickup. Front faces +Z, up +Y, in metres; each fits the collider its
// demo object has.
#pragma once

#include <string>
#include <vector>

#include "tools/models/GltfBuilder.hpp"

namespace Waystrike::Tools {

struct DemoModel {
  std::string file;  // inside the content folder's "models" folder
  GltfBuilder model;
};

std::vector<DemoModel> DemoModels();

}  // namespace Waystrike::Tools
