// Stand-ins for the program's glyph pictures until they are made: the grey
// button strips the chrome buttons cut, drawn in code at the glyphs' sizes
// (three mouse looks side by side, states stacked).
#pragma once

class Tbmp;

extern Tbmp* bmp_gray_stretch_btn_shine_27x24;
extern Tbmp* bmp_gray_stretch_arrow_btn_shine_27x24;
extern Tbmp* bmp_gray_gear_btn_72x24;
extern Tbmp* bmp_gray_stretch_check_btn_shine_147x48;
// The media player frame's buttons, dark marks on a clear ground.
extern Tbmp* bmp_mediaPlay_16x16;
extern Tbmp* bmp_mediaStop_16x16;
extern Tbmp* bmp_mediaLoop_15x15;
extern Tbmp* bmp_mediaFile_17x14;
extern Tbmp* bmp_mediaVolume_16x16;

// Draws the pictures above; once, before the first chrome button.
void initGlyphStandIns();
