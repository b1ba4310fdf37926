#include "app/PageContent.h"

// A desktop has all its content from the start.
void PageContent::attach(engine::Runtime&) {}
