// Stand-ins for the services of the audio editor and audio chord analysis that are called before it
// is built, under their final names: queries answer "none" and actions that would show or play
// something do nothing. The commit that builds a real one deletes its stand-in.
#pragma once

void TAudioEdit_loadDefaultSettings();
