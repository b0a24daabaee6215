#pragma once
// The thread on which a report window asks the servers and reads the alarm store, so that the
// window never waits for them.

#include "net/JobWorker.h"

using ReportWorker = JobWorker;
