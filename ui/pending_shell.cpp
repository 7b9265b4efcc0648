#include "ui/pending_shell.h"
