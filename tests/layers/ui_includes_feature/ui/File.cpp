#include "settings/SettingsFiles.h"
