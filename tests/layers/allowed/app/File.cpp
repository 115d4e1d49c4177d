#include "session/SessionWindow.h"
