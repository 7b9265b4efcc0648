// Stand-ins for the services of the developer diagnostics that are called before they are built,
// under their final names. The commit that builds a real one deletes its stand-in.
#pragma once

// Set while every anomaly is being reported; the developer prompts stay
// silent then. Nothing sets it yet.
extern bool AllAnomaliesMode;
