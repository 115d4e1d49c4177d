#include "../platform/Files.h"
