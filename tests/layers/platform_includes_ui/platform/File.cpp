#include "ui/Layout.h"
