// The instruments a style asks for, as patch slots of the GM2 instrument list.
#pragma once

#include <cstdint>

// The GM2 slot of style instrument `index` (0..7): style byte 137 + index when
// set, else the style's plain patch xNewInstrumentNumber[index]. Outside GM2
// mode the slot is turned into its plain program. 0 without a style or for an
// index outside 0..7.
uint8_t NewInstrumentGM2Number(int32_t index);
