#include "Inner.h"
#include "../Other.h"
#include "../../ui/Layout.h"
