#include "platform/Files.h"
#include "../Printing.h"
