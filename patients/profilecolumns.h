#pragma once

#include <vector>

// Where the patient window's typed texts are stored, and the names messages give
// them.
namespace patients {

struct TextControl {
    const char* control;  // object name in the patient window
    const char* column;   // PACIENTES column
    const char* label;    // "O campo <label> ..."
};

// Every control of the profile that holds typed or picked text, in the window's
// order (dates, numbers and the price are read as values, not listed).
const std::vector<TextControl>& profileTextControls();

}  // namespace patients
