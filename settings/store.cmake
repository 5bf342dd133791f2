# settings: store
