// Runs a test with the system code page and the interface language of an
// Asian setting, and puts both back afterwards.
#pragma once

#include <gtest/gtest.h>

#include "core/machine_state.h"

// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

class DoubleByteSetting {
  public:
    DoubleByteSetting(int codePage, int language)
        : savedCodePage_(CodePage), savedLanguage_(XLanguage) {
        CodePage = codePage;
        XLanguage = language;
    }
    ~DoubleByteSetting() {
        CodePage = savedCodePage_;
        XLanguage = savedLanguage_;
    }

  private:
    int32_t savedCodePage_;
    int savedLanguage_;
};
