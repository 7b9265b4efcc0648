#include "edit/fretboard_tables.h"

const PArray<PArray<uint8_t, 0, 5>, 0, 16> StringNumNOtes{{
    {{5, 5, 4, 5, 5, 5}},  // Guitar
    {{5, 5, 5, 5, 0, 0}},  // Bass
    {{5, 5, 4, 5, 0, 0}},  // Ukulele
    {{7, 7, 7, 7, 7, 7}},  // Mandolin
    {{5, 5, 4, 5, 5, 0}},  // Banjo
    {{7, 7, 7, 7, 7, 7}},  // Violin
    {{5, 5, 4, 5, 5, 7}},  // Guitar-DropD
    {{7, 5, 2, 5, 5, 7}},  // Guitar-DADGAD
    {{5, 3, 4, 5, 7, 5}},  // Guitar-OpenG
    {{5, 5, 4, 5, 7, 5}},  // Guitar-DblDropD
    {{5, 5, 3, 4, 5, 7}},  // Guitar-E tuning
    {{5, 5, 4, 5, 5, 5}},  // Guitar-High Strung
    {{5, 5, 4, 5, 5, 7}},  // Guitar-DropD HighStrung
    {{7, 5, 2, 5, 5, 7}},  // Guitar-DADGAD HighStrung
    {{5, 3, 4, 5, 7, 5}},  // Guitar-OpenG HS
    {{5, 5, 4, 5, 7, 5}},  // Guitar-Dbl DropD HS
    {{5, 5, 3, 4, 5, 7}},  // Guitar-E tuning HS
}};
