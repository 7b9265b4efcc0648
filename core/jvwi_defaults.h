// Factory values of the preferences record.
#pragma once

struct TJVWI;

// The plain defaults of the preferences table (generated from it).
void JVWIApplyTableDefaults(TJVWI& r);
