// Stand-ins for main-window services that are still being built, under their
// final names; the commit that builds a real one deletes its stand-in here.
#pragma once
