#include <erfam.h>
