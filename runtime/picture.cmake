# picture sources of the runtime.
