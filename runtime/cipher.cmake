# cipher sources of the runtime.
