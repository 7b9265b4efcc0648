// Stand-ins for the services of the song browsers that are called before it is built, under their
// final names: queries answer "none" and actions that would show or play something do nothing. The
// commit that builds a real one deletes its stand-in.
#pragma once

void SetTitlzToDefaults();

void SetSongzToDefaults();

void FirstTimeInitChordsMelodyMatch();

void PlusMinusDefaults();
