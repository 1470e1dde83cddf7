#pragma once

#include "model/IncludeState.h"

#include <array>

// The parts of the port panel that `WriteMod` reads itself: the volume sliders of the "1" kind
// of module, the three option lists and the include boxes.
struct PortPanelValues
{
    static constexpr int IncludeBoxes = 7;

    // The inputs a notice can give the focus to.
    enum Field
    {
        DayRestore,
        MinDigits,
        MaxDigits,
        IntDigPause,
        RelaxTime
    };

    int txSe = 0; // slider positions 0 to 4
    int rxSe = 0;
    int resetStatic = 0; // "Disable" 0, "Enable" 1
    int audio = 0;       // "Audio mode 2" 0, "Audio mode 6" 1
    int idLcr = 0;       // "Disable" 0, "Enable" 1
    std::array<int, IncludeBoxes> include{IncludeState::Set, IncludeState::Set, IncludeState::Set,
                                          IncludeState::Set, IncludeState::Set, IncludeState::Set,
                                          IncludeState::Set};
};
