#include "ui/Layout.h"
#include "platform/Files.h"
