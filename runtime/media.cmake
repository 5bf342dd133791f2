# media sources of the runtime.
