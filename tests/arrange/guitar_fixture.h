// A generation fixture with a small style whose guitar strums chord shapes
// of the guitar phrase library.
#pragma once

#include <string>

#include "generation_fixture.h"

namespace guitar_test {

// The bass and drums a song needs, and a guitar that strums: down on the
// beat, up on the off-beat eighth, a bass note on three.
inline const char* kStrumStyle = R"(
style STRUM
name Strum Test Style
tempo 120 90 150
feel even
patch guitar 26
setting 99 0
pattern drums a weight 5
  kick  9... .... 9... ....
  snare .... 9... .... 9...
end
pattern bass a-bar weight 5
  C3/q:100 G2/q C3/q G2/q
end
pattern guitar a-bar weight 5 macros
  %down/e:100 %up/e:80 %down/e:100 %up/e:80 %bass/q:90 %down/e:100 %up/e:80
end
pattern guitar a-2beats weight 5 macros
  %down/e:100 %up/e:80 %down/q:100
end
pattern guitar a-1beat weight 5 macros
  %down/q:100
end
)";

class GuitarTest : public generation_test::GenerationTest {
  protected:
    void SetUp() override {
        GenerationTest::SetUp();
        JVWI->Gtut = 0;
        CUrrentQPChord = 0;
    }
    void LoadSource(const std::string& source) {
        ASSERT_TRUE(Load(Build(source))) << StyleFileError;
        StyleBeats = uint8_t(GetStyleByte(34, 4));
    }
};

}  // namespace guitar_test
